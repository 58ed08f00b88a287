#pragma once
// Base of everything a scene holds (objects and components). Each carries a shared life block
// whose target is cleared when the runtime removes it, so weak references (Ref<T>) go empty
// instead of dangling.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

struct LifeBlock {
    Object* target = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    uint64_t InstanceId() const { return _instanceId; }
    /// True once Destroy was asked for (the object stays usable until the end of the frame).
    bool IsMarkedForDestroy() const { return _markedForDestroy; }

    const std::shared_ptr<LifeBlock>& Life() const { return _life; }

protected:
    std::string _name;

private:
    friend class Runtime;
    std::shared_ptr<LifeBlock> _life = std::make_shared<LifeBlock>();
    uint64_t _instanceId = 0;
    bool _markedForDestroy = false;
};

/// A weak handle: empty when never set or when its target was removed by the runtime.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _ptr(target), _life(target ? static_cast<const Object*>(target)->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return (_life && _life->target) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* _ptr = nullptr;
    std::shared_ptr<LifeBlock> _life;
};

} // namespace engine
