// The base of every event: a type string that handlers compare before treating the event
// as its kind. Events are made by their sender, handed out synchronously and never kept.
#pragma once

#include <string>

namespace ov {

class Event {
public:
    Event() = default;
    virtual ~Event() = default;

    /// The type string that handlers compare with the type constants.
    const std::string& getType() const { return m_type; }
    void setType(const std::string& type) { m_type = type; }

protected:
    /// For the kinds of event whose type is fixed when they are made.
    explicit Event(const char* type) : m_type(type) {}

private:
    std::string m_type;
};

}  // namespace ov
