// Writes the fuzz seeds, made by the project's own code, into one folder per entry point:
// fuzz_seeds OUT   (then e.g. fuzz_state_image OUT/state_image)
#include "BoxInfo.h"
#include "ConsoleReplies.h"
#include "FakeConsole.h"
#include "FactoryPresets.h"
#include "Library.h"
#include "NVData.h"
#include "ReferenceRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <memory>

namespace {

bool Write(const QDir& root, const char* entry, const QString& name, const QByteArray& bytes)
{
    if (!root.mkpath(QString::fromLatin1(entry)))
        return false;
    QFile file(root.filePath(QString::fromLatin1(entry) + QLatin1Char('/') + name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ModelImage(UBYTE boxID)
{
    std::unique_ptr<cNVData> record = BuildReferenceRecord(boxID);
    record->SerialiseScene();
    QByteArray image(qsizetype(NVImage::kImageSize), '\0');
    record->CopyImage(reinterpret_cast<UBYTE*>(image.data()));
    return image;
}

QByteArray LibraryImage(const sLibrary& record)
{
    QByteArray image(qsizetype(LibImage::kImageSize), '\0');
    cLibrary(record).CopyImage(reinterpret_cast<UBYTE*>(image.data()));
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    bool ok = true;

    for (UBYTE box : {BOXID_DESK_C1, BOXID_DESK_C2, BOXID_DESK_C3, BOXID_DESK_C4}) {
        const QByteArray image = ModelImage(box);
        const QString name = QStringLiteral("model-%1").arg(box);
        ok = ok && Write(root, "state_image", name, image) && Write(root, "scene_file", name, image);
        ok = ok && Write(root, "block_message", name, QByteArray(1, '\x01') + QByteArray(1, '\x03'));
    }
    ok = ok && Write(root, "state_image", QStringLiteral("edits"), QByteArray(1, '\x03'));

    for (std::size_t i = 0; i < GetFactoryProcessingPresetCount(); i += 10) {
        const QByteArray image = LibraryImage(*GetFactoryProcessingPreset(i));
        const QString name = QStringLiteral("processing-%1").arg(i);
        ok = ok && Write(root, "library", name + QStringLiteral("-whole"), QByteArray(1, '\x04') + image);
        ok = ok && Write(root, "library", name + QStringLiteral("-message"),
                         QByteArray(1, '\x02') + image.left(qsizetype(LibImage::kMessageImageBytes)));
        // Its data part as a paste block to the record: selector, parameter header, block.
        const QByteArray paste = QByteArray(1, '\0') + Bytes({0, 0, 5, 1, 0, 3, 0});
        ok = ok && Write(root, "block_message", name, paste + image.mid(qsizetype(LibImage::kDataOffset)));
    }

    // The canned console replies, each alone and all in the order a handshake asks for them.
    QByteArray stream;
    int n = 0;
    for (const QByteArray& frames : HandshakeReplies()) {
        ++n;
        ok = ok && Write(root, "framing", QStringLiteral("reply-%1").arg(n), QByteArray(1, char(n)) + frames);
        stream += frames;
    }
    ok = ok && Write(root, "handshake_reply", QStringLiteral("all-replies"), stream);
    ok = ok && Write(root, "framing", QStringLiteral("all-replies"), QByteArray(1, '\x07') + stream);
    if (!ok)
        std::fprintf(stderr, "could not write the seeds\n");
    return ok ? 0 : 1;
}
