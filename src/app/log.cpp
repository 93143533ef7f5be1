// The program's logging category.
#include "app/log.h"

Q_LOGGING_CATEGORY(lcTaviro, "taviro")
