// A world object for tests: it writes everything that happens to it into a journal shared
// by the test, by name ("wall collision ship>wall", "ship out", "ship drawn", "ship
// deleted"), and runs the actions a test gives it when an event arrives, when it is drawn
// and when it is destroyed. The journal names objects, not ids or addresses, so a test
// reads the same whatever ran before it and whatever the allocator does with freed memory.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Events.h"
#include "engine/world/Object.h"

namespace ovtest {

using Journal = std::vector<std::string>;

class Probe : public ov::Object {
public:
    using Action = std::function<void(Probe& self, const ov::Event& event)>;

    Probe(Journal& journal, std::string name, ov::Solidness solidness = ov::HARD)
        : m_journal(journal), m_name(std::move(name)) {
        setType(m_name);
        setSolidness(solidness);
    }
    ~Probe() override {
        m_journal.push_back(m_name + " deleted");
        if (onDelete) {
            onDelete();
        }
    }

    int handleEvent(const ov::Event* event) override {
        std::string line = m_name + " " + shortType(event->getType());
        if (event->getType() == ov::COLLISION_EVENT) {
            const auto* collision = static_cast<const ov::EventCollision*>(event);
            line += " " + nameOf(collision->getObject1()) + ">" + nameOf(collision->getObject2());
        }
        m_journal.push_back(line);
        const auto action = on.find(event->getType());
        if (action != on.end()) {
            // A copy, so that an action may replace or erase itself or delete this object.
            const Action run = action->second;
            run(*this, *event);
        }
        return 1;
    }
    int draw() override {
        m_journal.push_back(m_name + " drawn");
        return 0;
    }

    const std::string& name() const { return m_name; }

    /// Actions by event type string; they run after the event is journalled.
    std::map<std::string, Action> on;
    /// Runs in the destructor, after "deleted" is journalled.
    std::function<void()> onDelete;

private:
    static std::string shortType(const std::string& type) {
        return type.rfind("ov::", 0) == 0 ? type.substr(4) : type;
    }
    static std::string nameOf(const ov::Object* object) {
        const auto* probe = dynamic_cast<const Probe*>(object);
        return probe != nullptr ? probe->name() : "?";
    }

    Journal& m_journal;
    std::string m_name;
};

}  // namespace ovtest
