#pragma once

// A field that a VelkoForm validates and saves.
class VelkoFormField
{
public:
    virtual ~VelkoFormField() = default;
    // Shows the field's error, if any; true when valid.
    virtual bool validate() = 0;
    // Hands the text to the field's save action.
    virtual void save() = 0;
};
