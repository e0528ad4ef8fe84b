// Kept apart so that only this small file carries the checkout's own folder.
#include "DemoBackOffice.h"

std::string DemoBackOffice::defaultDataDir()
{
    return DEMO_DATA_DIR;
}
