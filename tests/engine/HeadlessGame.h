#pragma once
// The harness lives in support/; this name stays for the editor's tests until they include it
// from there.
#include "support/HeadlessGame.h"
