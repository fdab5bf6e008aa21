/** @file CLxTypeFactory.h
 ** Factories that create empty type objects from their type numbers. **/
#pragma once

#include <cstdint>

class CLxType;

class CLxTypeFactory {
public:
    virtual ~CLxTypeFactory() = default;
    // A new object with reference count 1, or null when the number is not this factory's.
    virtual CLxType* Create(uint32_t typeNumber) = 0;

    CLxTypeFactory* Next() const { return m_next; }

private:
    friend class CLxGlobalVars;
    CLxTypeFactory* m_next = nullptr;
};
