// Build-time generator of the model data files: writes each model's default state image, built by the
// project itself, into the folder given as the only argument.
#include "ModelDataFiles.h"
#include "NVData.h"
#include "NVImageLayout.h"
#include "ReferenceRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

bool WriteModelDataFile(const QDir& folder, const ModelData::sModelDataFile& file)
{
    std::unique_ptr<cNVData> record = BuildReferenceRecord(file.mBoxID);
    record->mData.mConfigByte = ModelData::kConfigByte;
    record->SerialiseScene();
    std::vector<UBYTE> image(NVImage::kImageSize);
    record->CopyImage(image.data());
    // Beyond the body the serialiser leaves the bytes alone; the console's images hold the fill there.
    std::fill(image.begin() + NVImage::kFillSize, image.begin() + NVImage::kCRCOffset, NVImage::kFillByte);
    const std::uint32_t crc = cNVDataBase::CalcSceneCRC(image.data(), static_cast<int>(NVImage::kCurrentCRCStart));
    for (std::size_t i = 0; i < 4; ++i)
        image[NVImage::kCRCOffset + i] = static_cast<UBYTE>(crc >> (8 * i));

    QSaveFile out(folder.filePath(QString::fromLatin1(file.mName)));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size())) !=
            static_cast<qint64>(image.size()) ||
        !out.commit()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(out.fileName()), qPrintable(out.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    for (const ModelData::sModelDataFile& file : ModelData::kFiles) {
        if (!WriteModelDataFile(folder, file))
            return 1;
    }
    return 0;
}
