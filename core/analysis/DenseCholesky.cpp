#include "DenseCholesky.h"

#include "ParallelWork.h"

#include <cstddef>

// LAPACK's Fortran entry points, as OpenBLAS exports them; the last
// argument is the hidden length of the character argument.
extern "C" {
void openblas_set_num_threads(int threads);
void dpotrf_(const char* uplo, const int* n, double* a, const int* lda, int* info, std::size_t uploLength);
void dpotrs_(const char* uplo, const int* n, const int* nrhs, const double* a, const int* lda, double* b,
             const int* ldb, int* info, std::size_t uploLength);
}

namespace core {

namespace {

constexpr int kThreadedFrom = 3000;

}  // namespace

bool TunedCholeskySolve(double* a, int n, double* b, int columns, int threads)
{
    if (n <= 0)
        return true;
    const char upper = 'U';
    int info = 0;
    // A small system is factorised on one thread: OpenBLAS's threads, once
    // woken, spin a while after the call and would slow the analysis's own
    // workers more than they gain.
    openblas_set_num_threads(n < kThreadedFrom ? 1 : WorkerCount(threads));
    dpotrf_(&upper, &n, a, &n, &info, 1);
    if (info != 0)
        return false;
    dpotrs_(&upper, &n, &columns, a, &n, b, &n, &info, 1);
    return info == 0;
}

}  // namespace core
