#pragma once

#include "calc/TextForms.h"

class QLocale;

namespace platform {

// The engine's number conventions read from a Qt locale. The C locale, which has no currency
// of its own, keeps the United States conventions.
calc::NumberConventions ConventionsFor(const QLocale& locale);

// The conventions of the user's locale (LANG / LC_ALL and friends).
calc::NumberConventions UserConventions();

} // namespace platform
