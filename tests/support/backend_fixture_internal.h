// Inside the test back end: the plausible answer of every call, one function
// per call with the call's own name and type.
#pragma once

#include "backend/sc_call_table.h"
#include "support/backend_fixture.h"

namespace fixture_answer {
#define FIXTURE_DECLARE_ANSWER(name) decltype(::name) name;
SC_INTERFACE_CALLS(FIXTURE_DECLARE_ANSWER)
#undef FIXTURE_DECLARE_ANSWER
}  // namespace fixture_answer
