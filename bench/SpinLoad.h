#pragma once

#include <atomic>
#include <thread>
#include <vector>

// Keeps cores busy with threads that spin for as long as the object lives, so a measurement sees
// a loaded machine rather than an idle one.
class SpinLoad {
public:
    explicit SpinLoad(unsigned threads);
    ~SpinLoad();
    SpinLoad(const SpinLoad&) = delete;
    SpinLoad& operator=(const SpinLoad&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};
