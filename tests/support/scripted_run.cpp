#include "support/scripted_run.h"
