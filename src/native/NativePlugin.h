#pragma once
// Base of the service plugins. Only the common plugin makes a native object; the others send
// every call to the common one, looked up at each call, so a run has one native object.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/native/NativeObject.h"

class NativePlugin : public engine::Component {
public:
    static constexpr const char* ANDROIND_CLASS_NAME_FORMAT = "jp.lanternworks.topknot.{0}";

    /// The format with {0} replaced by `androindClassName`.
    static std::string FullClassName(const std::string& androindClassName);

    /// Makes the native object of the named class; an empty name makes none.
    void Init(const std::string& androindClassName);

protected:
    /// The one native object of the run (the common manager's), or null when there is no common
    /// manager or it has no object; then no call may be made.
    static engine::NativeObject* CommonNativeObject();

    std::shared_ptr<engine::NativeObject> _androidPlugin;
};
