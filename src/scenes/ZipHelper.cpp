// The folder archive, written with libzip.
#include "ZipHelper.h"

#include "ConsoleLog.h"
#include "FileIO.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <zip.h>

namespace {

// Serves a failed zip_open, which leaves a bare code and no archive to ask for its error.
QString LibzipText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini releases it.
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// The archive must still be open: its error text is gone after zip_discard.
QString ArchiveText(zip_t* archive)
{
    return QString::fromUtf8(zip_strerror(archive));
}

// Lets a unique_ptr close the directory on each way out of the walk, errors included. A failed
// opendir gives a null pointer, for which the closer is not called.
struct sDirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// lstat examines the link itself, where stat would follow it. A path that cannot be examined
// counts as no link.
bool IsSymbolicLink(const QByteArray& path)
{
    struct stat info;
    return ::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

} // namespace

QString cZipHelper::ZipDirectory(const QString& InputDir, const QString& OutputFile)
{
    int code = 0;
    // With ZIP_EXCL an existing file is an error, so entries are never added to an older archive.
    zip_t* archive = zip_open(QFile::encodeName(OutputFile).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!archive) {
        LOG_ERROR("%s Failed to open output file", "ZipDirectory");
        return "Failed to open output file " + OutputFile + ": " + LibzipText(code);
    }
    // The folder is both base and starting point, so entry names begin below it and it gets no
    // entry of its own.
    QString error = SpiderDirectory(InputDir, InputDir, archive);
    // The entries added so far are written even after a failure; the archive is replaced by the next
    // share of the same name.
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive allocated: its text is read first, then
        // zip_discard frees it. An error from the walk came earlier and is the one returned; the
        // close error is then just logged.
        const QString closeError = ArchiveText(archive);
        zip_discard(archive);
        LOG_ERROR("%s Failed to write output file: %s", "ZipDirectory", closeError.toLatin1().constData());
        if (error.isEmpty())
            error = "Failed to write output file " + OutputFile + ": " + closeError;
    }
    return error;
}

// Walks depth first and keeps one directory open for each level. The first error stops the walk at
// every level, because each caller hands it straight up.
QString cZipHelper::SpiderDirectory(const QString& Base, const QString& Current, zip* Archive)
{
    std::unique_ptr<DIR, sDirCloser> dir(::opendir(QFile::encodeName(Current).constData()));
    if (!dir) {
        const QString text = QString::fromLocal8Bit(std::strerror(errno));
        LOG_ERROR("%s Failed to open input directory:%s", "SpiderDirectory", text.toLatin1().constData());
        return "Failed to open input directory: " + text;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        // Following these two would recurse without end or climb out of the folder.
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        const QString fullPath = Current + "/" + QFile::decodeName(entry->d_name);
        const QByteArray nativePath = QFile::encodeName(fullPath);
        // A link may lead to an ancestor (endless recursion) or to files outside the shared folder.
        if (IsSymbolicLink(nativePath)) {
            LOG_INFO("%s Skipped symbolic link: %s", "SpiderDirectory", nativePath.constData());
            continue;
        }
        // Cuts off the base and the slash after it: with base "/a/show", the path
        // "/a/show/x/y.txt" loses 8 characters and becomes "x/y.txt".
        const QByteArray name = fullPath.mid(Base.size() + 1).toUtf8();
        if (cFileIO::IsReadableDirectory(fullPath)) {
            if (zip_dir_add(Archive, name.constData(), ZIP_FL_ENC_UTF_8) < 0) {
                const QString text = ArchiveText(Archive);
                LOG_ERROR("%s Failed to add directory to zip: %s", "SpiderDirectory", text.toLatin1().constData());
                return "Failed to add directory to zip: " + text;
            }
            const QString error = SpiderDirectory(Base, fullPath, Archive);
            if (!error.isEmpty())
                return error;
            continue;
        }
        // Offset 0 and length -1 take the whole file. libzip reads it during zip_close, so the
        // file has to stay in place until then.
        zip_source_t* source = zip_source_file(Archive, nativePath.constData(), 0, -1);
        if (!source || zip_file_add(Archive, name.constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            const QString text = ArchiveText(Archive);
            // The archive takes over the source only when zip_file_add succeeds; after a failure
            // it must be freed here.
            if (source)
                zip_source_free(source);
            LOG_ERROR("%s Failed to add file to zip: %s", "SpiderDirectory", text.toLatin1().constData());
            return "Failed to add file to zip: " + text;
        }
    }
    return {};
}

#include "moc_ZipHelper.cpp"
