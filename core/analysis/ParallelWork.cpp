#include "ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace core {

int WorkerCount(int wanted)
{
    if (wanted > 0)
        return wanted;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(std::min(cores, 256u)) : 1;
}

void ParallelFor(std::size_t count, int workers, const std::function<void(int, std::size_t)>& piece,
                 const std::function<void(std::size_t)>& done)
{
    workers = static_cast<int>(std::clamp<std::size_t>(static_cast<std::size_t>(std::max(workers, 1)), 1,
                                                       std::max<std::size_t>(count, 1)));
    if (workers == 1) {
        // No thread to start: the pieces in order, told as each ends.
        for (std::size_t k = 0; k < count; ++k) {
            piece(0, k);
            done(k + 1);
        }
        if (count == 0)
            done(0);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> finished{0};
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::condition_variable changed;
    std::exception_ptr failure;
    const auto fail = [&](std::exception_ptr e) {
        const std::lock_guard<std::mutex> hold(lock);
        if (!failure)
            failure = e;
        stop = true;
    };
    const auto work = [&](int worker) {
        for (;;) {
            if (stop)
                return;
            const std::size_t k = next.fetch_add(1);
            if (k >= count)
                return;
            try {
                piece(worker, k);
            } catch (...) {
                fail(std::current_exception());
                changed.notify_one();
                return;
            }
            // Under the lock, so the watcher cannot miss the last one.
            {
                const std::lock_guard<std::mutex> hold(lock);
                finished.fetch_add(1);
            }
            changed.notify_one();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(workers));
    for (int w = 0; w < workers; ++w)
        threads.emplace_back(work, w);
    // The calling thread tells the progress, at most every 50 ms.
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(lock);
            changed.wait_for(hold, std::chrono::milliseconds(50), [&] { return stop || finished.load() >= count; });
        }
        const std::size_t now = finished.load();
        if (stop || now >= count)
            break;
        try {
            done(now);
        } catch (...) {
            fail(std::current_exception());
            break;
        }
    }
    for (std::thread& t : threads)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
    done(count);
}

}  // namespace core
