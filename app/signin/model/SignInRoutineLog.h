#pragma once
// The debug lines both sign-in request models write for every report of their routine: the
// answer, the request while sending and the failure, under the model's source name. They go
// through the masking log routine, so the token the request carries never reaches the log.
#include <string>

class ApiRoutine;

void logSignInRoutine(const char* source, const std::string& modelName, ApiRoutine& routine);
