#pragma once
// Independent pieces of work (a column of the system, a row of the map)
// spread over the machine's cores. Each piece is done whole by one worker
// and depends only on its index, so the results are the same to the last
// bit whatever the number of workers. The calling thread only watches:
// it is told how many pieces are done, for the progress bar and "Cancelar".

#include <cstddef>
#include <functional>

namespace core {

// The workers to use for `wanted` (0: one per core, or as many as the
// environment's ZENDRILO_THREADS says when fewer), at least 1.
int WorkerCount(int wanted);

// Runs piece(worker, k) for every k in [0, count) on `workers` threads,
// `worker` in [0, workers) naming the one that runs it (for its own scratch
// space). `done(finished)` runs on the calling thread now and then and once
// at the end; when it or a piece throws, the pieces not started are left,
// the workers are joined and the first exception is rethrown.
void ParallelFor(std::size_t count, int workers, const std::function<void(int worker, std::size_t k)>& piece,
                 const std::function<void(std::size_t finished)>& done);

}  // namespace core
