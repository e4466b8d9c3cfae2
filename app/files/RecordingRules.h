#pragma once

// The recorders' rules live with the recorders; the settings file keeps them.
#include "recording/RecordingRules.h"
