/*
 * Makes the shared generator at its first use, with seed 1.
 */
#include "platform/Random15.h"

Random15& ProgramRandom()
{
    static Random15 generator;
    return generator;
}
