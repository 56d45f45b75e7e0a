// Who owns what a save writes beside its target: the temporary file of a single-file save, the staging
// folder of a folder replaced whole and the folder moved aside. Their names carry the owner's process id,
// and the owner holds a lock on each while it writes, so that a start-up (of this copy or of another one
// sharing the folder) removes only what no living process is still writing.
#pragma once

#include <QString>

#include <optional>

namespace SaveOwnership {

// What a name beside a target tells of it.
struct sOwnedName {
    QString target;  // the file or folder it replaces
    bool aside;      // a folder moved aside (".old-"), else a new one or a temporary file (".new-")
    qint64 owner;    // the writer's process id; 0 when the name carries none (an earlier release's)
    bool bareSuffix; // an earlier release's temporary file: the target's name, a dot and six characters
};

// The start of a new name for Target's replacement: "." + Target's name + ".new-" + this process's id + "-";
// the caller adds six random characters.
QString NewNamePrefix(const QString& TargetName);
// The name under which a staging folder's target is moved aside: the same with ".old-"; empty when
// Staging is not a staging name.
QString AsideName(const QString& StagingName);
// What Name says of its target and owner; nothing when it is not a save's name.
std::optional<sOwnedName> Parse(const QString& Name);

// Takes the owner's lock on an open file or folder; it lasts until the descriptor is closed, and ends
// with the process however it ends. False where the file system has no such lock (the process id in
// the name then stands alone).
bool Hold(int Descriptor);
// True when no living process owns the entry at Path: its owner (when the name gives one) has ended,
// and nobody holds its lock. Owner is the id the name carries, or 0.
bool IsAbandoned(const QString& Path, qint64 Owner);

} // namespace SaveOwnership
