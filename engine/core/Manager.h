// The base of every engine service: a name, a started flag and the two life-cycle steps.
// Each manager is a single instance reached through its own static getInstance.
//
// Results, throughout the engine: an operation that can fail returns an int, 0 for success
// and -1 for failure (a few return a count instead, and say so). Whatever failed has been
// written to the log already, and the engine goes on without it, so a caller with nothing
// else to do about a failure drops the result: it calls the operation as a plain statement,
// without a cast to void or a comment. A caller that must act on it checks it; starting the
// managers is the one such call the program entry makes.
#pragma once

#include <string>

#include "engine/core/StartUpProblem.h"

namespace ov {

class Manager {
public:
    virtual ~Manager() = default;
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    /// Marks the manager started; derived managers do their own work first. 0 or -1.
    virtual int startUp();
    /// Marks the manager stopped.
    virtual void shutDown();

    std::string getType() const { return m_type; }
    void setType(const std::string& type) { m_type = type; }
    bool isStarted() const { return m_started; }
    /// Why the last startUp failed; NONE once one succeeds.
    const StartUpProblem& getStartUpProblem() const { return m_startUpProblem; }

protected:
    Manager() = default;
    /// Records why startUp is about to fail, for the program to tell its player.
    void setStartUpProblem(StartUpFailure failure, const std::string& reason = "");

private:
    std::string m_type;
    bool m_started = false;
    StartUpProblem m_startUpProblem;
};

}  // namespace ov
