#pragma once

#include <QString>

#include <span>
#include <string>

namespace korv {

// Replaces a file with new bytes so that at every moment the name holds either the whole old
// content or the whole new one, also across a kill or a power cut:
//  - the bytes go to a temporary file "NAME.XXXXXX" beside the target, which is synced;
//  - it takes the mode of the file it replaces (a read-only file saved by root stays
//    read-only; a new file gets 0666 less the umask);
//  - it is renamed over the target, and the folder is synced so the new name survives;
//  - a temporary file of an earlier save of the same target that a kill left behind is
//    removed first (see isStaleTemporary).
// Without root, a target the user may not write is refused as the system would refuse it.
// A symbolic link is followed: the file it names is replaced, the link stays.
class SafeFileWrite {
  public:
    struct Result {
        bool ok = false;
        bool existed = false; // the target was there before the save
        QString reason;       // the system's description of the failure
    };

    // The path as the file system's bytes (NativeName::encode).
    static Result write(const std::string& rawPath, std::span<const char> bytes);

    // Whether a file beside the target is a temporary of an earlier save of it: named
    // NAME + '.' + six letters and digits that mix at least two of lower case, upper case and
    // digits (so "NAME.backup" is never taken), a regular file of this user, and starting
    // with the same bytes as the content being saved (the signature of the program's files).
    static bool isStaleTemporary(const std::string& targetName, const std::string& entryName,
                                 const std::string& entryHead, std::span<const char> content);
};

} // namespace korv
