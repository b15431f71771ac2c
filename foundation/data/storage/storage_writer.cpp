#include "foundation/data/storage/storage_writer.h"

QThreadPool& StorageWriter::pool() {
    static QThreadPool* pool = [] {
        // Never deleted: jobs queued at exit still see it; the thread ends with the process.
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1); // one thread keeps the jobs in order
        p->setExpiryTimeout(-1);
        p->setObjectName(QStringLiteral("StorageWriter"));
        return p;
    }();
    return *pool;
}

bool StorageWriter::waitForDone(std::chrono::milliseconds deadline) { return pool().waitForDone(int(deadline.count())); }
