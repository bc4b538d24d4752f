#pragma once

// A system that keeps records about objects and drops those of destroyed objects more cheaply
// in one pass: the factory opens a batch before it destroys a group of objects and closes it
// after. Batches nest.
class IRemovalBatch {
public:
    virtual ~IRemovalBatch() = default;
    virtual void BeginRemovals() = 0;
    virtual void EndRemovals() = 0;
};
