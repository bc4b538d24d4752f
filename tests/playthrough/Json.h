#pragma once
// The reader lives in support/; this name stays for the simulator's tests until they include it
// from there.
#include "support/Json.h"
