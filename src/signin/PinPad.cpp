/*
 * Adds and drops digits at the end of a code capped at LENGTH.
 */
#include "signin/PinPad.h"

bool PinPad::press(QChar digit)
{
    if (isComplete() || digit < u'0' || digit > u'9')
        return false;
    m_code.append(digit);
    return isComplete();
}

void PinPad::removeLast()
{
    if (!m_code.isEmpty())
        m_code.chop(1);
}
