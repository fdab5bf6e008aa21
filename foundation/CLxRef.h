/** @file CLxRef.h
 ** An owning pointer to a reference-counted type object, releasing its reference when it goes. **/
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "CLxType.h"

// Holds one reference on a `CLxType` (or anything with AddRef and Release). Whether a raw
// pointer's reference is taken over or a new one added is said at the place it is wrapped:
// Adopt for an object the caller already owns a reference on (fresh from `new`, or handed out
// by a reader), Retain for an object borrowed from a container.
template <class T>
class CLxRef {
public:
    CLxRef() = default;
    CLxRef(std::nullptr_t) {}

    // Takes over the reference the caller holds on `object`.
    [[nodiscard]] static CLxRef Adopt(T* object) { return CLxRef(object); }
    // Adds a reference of its own to `object`.
    [[nodiscard]] static CLxRef Retain(T* object) {
        if (object) object->AddRef();
        return CLxRef(object);
    }

    CLxRef(const CLxRef& other) : m_object(other.m_object) {
        if (m_object) m_object->AddRef();
    }
    CLxRef(CLxRef&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    CLxRef(CLxRef<U>&& other) noexcept : m_object(other.Detach()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    CLxRef(const CLxRef<U>& other) : m_object(other.Get()) {
        if (m_object) m_object->AddRef();
    }

    CLxRef& operator=(CLxRef other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    ~CLxRef() { Reset(); }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    // Releases the reference held, if any.
    void Reset() {
        if (T* object = std::exchange(m_object, nullptr)) object->Release();
    }
    // Hands the reference held to the caller, who must release it.
    [[nodiscard]] T* Detach() { return std::exchange(m_object, nullptr); }

private:
    explicit CLxRef(T* object) : m_object(object) {}

    T* m_object = nullptr;
};

template <class T, class U>
bool operator==(const CLxRef<T>& a, const CLxRef<U>& b) {
    return a.Get() == b.Get();
}
template <class T>
bool operator==(const CLxRef<T>& a, std::nullptr_t) {
    return a.Get() == nullptr;
}

// A new object owned by the returned pointer: `auto text = LxMakeRef<CLxString>(u"x");`.
template <class T, class... Args>
[[nodiscard]] CLxRef<T> LxMakeRef(Args&&... args) {
    return CLxRef<T>::Adopt(new T(std::forward<Args>(args)...));
}
