/*
 * Starts the given number of busy-waiting threads; the destructor raises the shared stop flag,
 * then joins each one.
 */
#include "SpinLoad.h"

SpinLoad::SpinLoad(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) {
        threads_.emplace_back([this] {
            // A relaxed load is enough, since the flag only ends the loop and publishes no other
            // data.
            while (!stop_.load(std::memory_order_relaxed)) {
            }
        });
    }
}

SpinLoad::~SpinLoad() {
    stop_ = true;
    for (auto& thread : threads_) {
        thread.join();
    }
}
