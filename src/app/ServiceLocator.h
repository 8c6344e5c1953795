#pragma once

#include "common/ServiceLocator.h"

// Registers every long-lived service of the program that is not registered
// yet; the start screen runs it first.
void setupServiceLocatorWithBackend();
