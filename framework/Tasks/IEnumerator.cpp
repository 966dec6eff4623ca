/*
 * Supplies the default Reset, which throws std::logic_error.
 */
#include "framework/Tasks/IEnumerator.h"

#include <stdexcept>

namespace Vantrel::Tasks {

void IEnumerator::Reset()
{
    throw std::logic_error("Tasks: restarting a routine is not supported");
}

} // namespace Vantrel::Tasks
