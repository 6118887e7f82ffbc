#include "ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include <sched.h>

namespace core {

namespace {

// Threads kept waiting between pieces of work, so that the many short
// jobs of one analysis do not each pay for starting threads.
class Pool {
public:
    ~Pool()
    {
        {
            const std::lock_guard<std::mutex> hold(lock_);
            closing_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    // Starts work(w) on `workers` threads, w in [0, workers); Wait() returns
    // once all have returned. False, having started nothing, when the pool
    // is busy with another caller's job.
    bool Start(int workers, const std::function<void(int)>& work)
    {
        if (!busy_.try_lock())
            return false;
        const std::lock_guard<std::mutex> hold(lock_);
        while (static_cast<int>(threads_.size()) < workers) {
            const int index = static_cast<int>(threads_.size());
            threads_.emplace_back([this, index] { serve(index); });
        }
        work_ = &work;
        wanted_ = workers;
        running_ = workers;
        ++generation_;
        wake_.notify_all();
        return true;
    }

    void Wait()
    {
        {
            std::unique_lock<std::mutex> hold(lock_);
            finished_.wait(hold, [this] { return running_ == 0; });
            work_ = nullptr;
        }
        busy_.unlock();
    }

private:
    void serve(int index)
    {
        std::uint64_t seen = 0;
        std::unique_lock<std::mutex> hold(lock_);
        for (;;) {
            wake_.wait(hold, [&] { return closing_ || generation_ != seen; });
            if (closing_)
                return;
            seen = generation_;
            if (index >= wanted_)
                continue;
            const std::function<void(int)>* work = work_;
            hold.unlock();
            (*work)(index);
            hold.lock();
            if (--running_ == 0)
                finished_.notify_all();
        }
    }

    std::mutex busy_;  // one caller's job at a time
    std::mutex lock_;
    std::condition_variable wake_, finished_;
    std::vector<std::thread> threads_;
    const std::function<void(int)>* work_ = nullptr;
    int wanted_ = 0, running_ = 0;
    std::uint64_t generation_ = 0;
    bool closing_ = false;
};

Pool& pool()
{
    static Pool kept;
    return kept;
}

}  // namespace

int WorkerCount(int wanted)
{
    if (wanted > 0)
        return wanted;
    // ZENDRILO_THREADS caps them, for a machine shared with other work.
    static const int cores = [] {
        // The cores this process may run on (taskset, a container's share),
        // else the machine's.
        unsigned machine = std::thread::hardware_concurrency();
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
            machine = static_cast<unsigned>(CPU_COUNT(&allowed));
        int count = machine > 0 ? static_cast<int>(std::min(machine, 256u)) : 1;
        if (const char* cap = std::getenv("ZENDRILO_THREADS")) {
            const long asked = std::strtol(cap, nullptr, 10);
            if (asked > 0 && asked < count)
                count = static_cast<int>(asked);
        }
        return count;
    }();
    return cores;
}

void ParallelFor(std::size_t count, int workers, const std::function<void(int, std::size_t)>& piece,
                 const std::function<void(std::size_t)>& done)
{
    workers = static_cast<int>(std::clamp<std::size_t>(static_cast<std::size_t>(std::max(workers, 1)), 1,
                                                       std::max<std::size_t>(count, 1)));
    if (workers == 1) {
        // No thread to wake: the pieces in order, told as each ends.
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
    const std::function<void(int)> work = [&](int worker) {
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
    // The pool's threads work while this one tells the progress, at most
    // every 50 ms; when the pool is busy with another analysis's job, this
    // job starts threads of its own.
    std::vector<std::thread> own;
    const bool pooled = pool().Start(workers, work);
    if (!pooled) {
        for (int w = 0; w < workers; ++w)
            own.emplace_back(work, w);
    }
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
    if (pooled)
        pool().Wait();
    for (std::thread& t : own)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
    done(count);
}

}  // namespace core
