/*
 * Turns an errno value or a file's mode into a short reason without a final period, ready to be
 * set into a caller's message.
 */
#include "platform/FileKind.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>


std::string AfxReasonOfErrno(int nError)
{
    switch (nError) {
    case ENOENT:
        return "the file does not exist";
    case EACCES:
    case EPERM:
        return "permission denied";
    case EISDIR:
        return "it is a directory";
    case ENOTDIR:
        return "a part of the path is not a directory";
    case ENAMETOOLONG:
        return "the name is too long";
    case ELOOP:
        return "too many symbolic links";
    // Errors without a wording above get the system's own text.
    default:
        return std::strerror(nError);
    }
}

// A regular file's mode would also reach the last return, so S_ISREG has to be ruled out before
// the call.
std::string AfxReasonOfFileKind(mode_t mode)
{
    if (S_ISDIR(mode))
        return "it is a directory";
    if (S_ISFIFO(mode))
        return "it is a pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a regular file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a regular file";
    return "it is not a regular file";
}
