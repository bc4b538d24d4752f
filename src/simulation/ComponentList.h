#pragma once
#include "engine/ISystem.h"
#include "objects/Factory.h"
#include <algorithm>
#include <vector>

// A system that steps every component of one type once per frame, in creation order, with
// the time it is given. It registers the type with the factory under the type's name.
// Components join it in their constructor and leave it in their Destroy. Each list is made
// (explicitly instantiated) where its component type is known.
template <class T> class ComponentList : public ISystem {
public:
    std::vector<T*> components; // not owning, creation order

    ~ComponentList() override;
    void Initialize() override;
    void Update(float dt) override;
    void Shutdown() override;

    void Add(T* component);
    void Remove(T* component);
};

template <class T> ComponentList<T>::~ComponentList() {
    components.clear();
}

template <class T> void ComponentList<T>::Initialize() {
    if (gFactory)
        gFactory->Register<T>();
}

template <class T> void ComponentList<T>::Update(float dt) {
    for (size_t i = 0; i < components.size(); ++i)
        components[i]->Update(dt);
}

template <class T> void ComponentList<T>::Shutdown() {
    components.clear();
}

template <class T> void ComponentList<T>::Add(T* component) {
    components.push_back(component);
}

template <class T> void ComponentList<T>::Remove(T* component) {
    components.erase(std::remove(components.begin(), components.end(), component), components.end());
}
