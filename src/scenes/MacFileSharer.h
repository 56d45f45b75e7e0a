// Hands a folder to the user as one ZIP archive: packs it into the scratch folder's sharing folder
// and offers a copy of the archive through the desktop.
#pragma once

#include <QObject>
#include <QString>

class QQuickItem;

class cMacFileSharer : public QObject
{
    Q_OBJECT
public:
    cMacFileSharer() = delete;

    // Zips Folder to SharingFolder() + "/" + Name + ".zip" (replacing an earlier archive of that name)
    // and shares it at Anchor. Returns the error text of a failed zip, empty otherwise; nothing is
    // shared after a failure.
    static QString ZipAndShare(const QString& Folder, const QString& Name, QQuickItem* Anchor);
    // ZipAndShare under the folder's own last name.
    static QString ShareDirectory(const QString& Folder, QQuickItem* Anchor);
    // Copies the file into the system's temporary folder under its own name and opens that folder in
    // the desktop's file browser. Nothing without an anchor or when the file cannot be read.
    static void ShareFile(const QString& Path, QQuickItem* Anchor);

    // The scratch folder's "MorvaneFileSharer", created when missing.
    static QString SharingFolder();
    // Name as one file-name component: "/" and "\" become "_", and so do leading dots, so no name
    // leads out of the sharing folder.
    static QString SafeArchiveName(const QString& Name);
};
