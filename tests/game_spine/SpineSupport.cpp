/*
 * Defines the counter of living TestForm objects, starting at zero.
 */
#include "SpineFixture.h"

int TestForm::alive = 0;
