// Who owns what a save writes beside its target: the temporary file of a single-file save, the staging
// folder of a folder replaced whole and the folder moved aside. Their names carry the owner's process id,
// and the owner holds a lock on each while it writes, so that a start-up (of this copy or of another one
// sharing the folder) removes only what no living process is still writing. Only names of exactly the
// form made here are a save's: anything else beside a target is the person's and is never touched.
#pragma once

#include <QString>

#include <optional>

namespace SaveOwnership {

// What a name beside a target tells of it.
struct sOwnedName {
    QString target; // the file or folder it replaces
    bool aside;     // a folder moved aside (".old-"), else a new one or a temporary file (".new-")
    qint64 owner;   // the writer's process id
};

// The start of a new name for Target's replacement: "." + Target's name + ".new-" + this process's id + "-";
// the caller adds six letters or digits.
QString NewNamePrefix(const QString& TargetName);
// The name under which a staging folder's target is moved aside: the same with ".old-"; empty when
// Staging is not a staging name.
QString AsideName(const QString& StagingName);
// What Name says of its target and owner; nothing unless it is exactly of a form made here:
// "." + target + ".new-" or ".old-" + the owner's id + "-" + six letters or digits.
std::optional<sOwnedName> Parse(const QString& Name);

// What Name, an entry at the top of the folder named FolderName, says when it is what a save of that very
// folder leaves in it: the temporary file of one of its data files, or the folder's own mark of the folder
// it moved aside. Nothing for anything else there, and for everything in its sub-folders: the person's,
// kept by a start-up and carried by every save of the folder.
std::optional<sOwnedName> LeftoverOfFolder(const QString& FolderName, const QString& Name);

// Takes the owner's lock on an open file or folder; it lasts until the descriptor is closed, and ends
// with the process however it ends. False where the file system has no such lock (the process id in
// the name then stands alone).
bool Hold(int Descriptor);
// True when no living process owns the entry at Path, whose name is Name. Where the file system has
// locks, a held one keeps it; an unheld folder moved aside is abandoned whatever process id its name
// carries (that id may since belong to an unrelated process); an unheld new name is kept while a process
// of its id lives, as its writer makes it a moment before holding it. Without locks, the id decides.
bool IsAbandoned(const QString& Path, const sOwnedName& Name);

} // namespace SaveOwnership
