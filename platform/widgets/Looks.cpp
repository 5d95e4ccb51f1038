#include "platform/widgets/Looks.h"
