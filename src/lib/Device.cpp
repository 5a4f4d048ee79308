#include "lib/Device.h"
