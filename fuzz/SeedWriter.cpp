// Writes the fuzz seeds into one folder per entry point:
// fuzz_seeds OUT   (then e.g. fuzz_state_image OUT/state_image)
#include "FuzzSeeds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

// Writes every seed to OUT/<entry point>/<seed name>, making the folders as needed and overwriting
// older files. It stops at the first failure, leaving the seeds already written in place, and
// returns 1, or 2 when the argument count is wrong.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const Fuzz::sSeed& seed : Fuzz::Seeds()) {
        const QString folder = QString::fromLatin1(seed.mEntry);
        QFile file(root.filePath(folder + QLatin1Char('/') + seed.mName));
        // The folder must exist before the file can be opened, so mkpath() comes first; a short
        // write counts as a failure.
        if (!root.mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write(seed.mBytes) != seed.mBytes.size()) {
            std::fprintf(stderr, "could not write the seed %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
