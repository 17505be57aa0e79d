#pragma once

// The services' singleton rule is the shell's.
#include "shell/singleton.h"
