/*
 * Keeps the started flag and the last start-up problem; a successful start clears an earlier
 * failure's reason.
 */
#include "engine/core/Manager.h"

namespace ov {

int Manager::startUp() {
    m_started = true;
    m_startUpProblem = StartUpProblem();
    return 0;
}

void Manager::shutDown() {
    m_started = false;
}

void Manager::setStartUpProblem(StartUpFailure failure, const std::string& reason) {
    m_startUpProblem = {failure, reason};
}

}  // namespace ov
