#pragma once

// Wrong codes typed on the PIN pads of protected actions. Five in a row lock every pad for 30 s.
// The run is kept for the whole program, so closing a pad or opening another guarded action gives
// no fresh tries; a right code ends it.
class PinTries
{
public:
    static constexpr int MAX_WRONG = 5;
    static constexpr int LOCK_SECONDS = 30;

    // Whole seconds left of a lock, rounded up; 0 while codes may be checked.
    static int lockedSeconds();
    // One more wrong code; the fifth in a row starts the lock.
    static void wrong();
    // A right code.
    static void right();
};
