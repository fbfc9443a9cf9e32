/*
 * Sets a process-wide signal disposition, which programs started through exec inherit.
 */
#include "platform/FileSizeSignal.h"

#include <csignal>

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
