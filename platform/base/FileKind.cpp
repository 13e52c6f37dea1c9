/*
 * Turns errno values and file modes into phrases that fit inside a longer message, testing the
 * mode bits with the S_IS macros.
 */
#include "FileKind.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

std::string file_words::ReasonOfErrno(int nError)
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
    // Codes without a phrase of their own get the C library's text.
    default:
        return std::strerror(nError);
    }
}

const char* file_words::NameOfKind(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "a special file";
}

std::string file_words::ReasonOfKind(mode_t mode)
{
    // Handled apart from the other kinds, as its phrase goes without the "not a regular file"
    // ending.
    if (S_ISDIR(mode))
        return "it is a directory";
    // Only kinds that NameOfKind names specifically get here, so its "a special file" fallback is
    // not used.
    if (S_ISFIFO(mode) || S_ISCHR(mode) || S_ISBLK(mode) || S_ISSOCK(mode))
        return std::string("it is ") + file_words::NameOfKind(mode) + ", not a regular file";
    return "it is not a regular file";
}
