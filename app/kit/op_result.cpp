// The result word of the last long back-end operation.
#include "app/kit/op_result.h"

int32_t g_op_result = -1;
