// Moved to the sheet kit; this name stays until every includer names the kit.
#pragma once
#include "app/kit/toplevel_page.h"
