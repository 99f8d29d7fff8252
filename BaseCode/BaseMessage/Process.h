#pragma once
// A timed step run by the process handler.
class Process {
public:
    virtual ~Process() = default;
    virtual void update(float dt) = 0;
    virtual bool isFinished() const { return finished_; }

protected:
    bool finished_ = false;
};
