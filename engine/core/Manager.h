// The base of every engine service: a name, a started flag and the two life-cycle steps.
// Each manager is a single instance reached through its own static getInstance.
#pragma once

#include <string>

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

protected:
    Manager() = default;

private:
    std::string m_type;
    bool m_started = false;
};

}  // namespace ov
