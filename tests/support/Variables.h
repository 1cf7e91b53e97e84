// Setting an environment variable on every system the tests run on (Windows has no setenv).
#pragma once

#include <cstdlib>
#include <string>

namespace ovtest {

/// Sets `name` to `value` in this process's environment; an empty value unsets it on Windows
/// and leaves it set but empty elsewhere.
inline void setVariable(const std::string& name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name.c_str(), value.c_str());
#else
    setenv(name.c_str(), value.c_str(), 1);
#endif
}

}  // namespace ovtest
