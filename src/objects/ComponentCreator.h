/*
 * Makes components of a type fixed at compile time through one common interface; the caller owns
 * the result.
 */
#pragma once

class Component;

class ComponentCreator {
public:
    virtual ~ComponentCreator() = default;
    virtual Component* Create() = 0;
};

template <class T> class ComponentCreatorType : public ComponentCreator {
public:
    Component* Create() override { return new T(); }
};
