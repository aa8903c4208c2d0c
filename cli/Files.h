// SPDX-License-Identifier: MIT
#ifndef FILES_H
#define FILES_H

#include <string>

// The files of --input and --output, put in place of standard input and
// output, so that everything else reads and writes the standard streams.
namespace Files {

// Opens the file to read as standard input: empty, or the message.
std::string openInput(const std::string &path);

// Whether the output file is the input itself (the same device and inode,
// or the same path): standard input, already in place, against `path`.
bool sameAsInput(const std::string &input, const std::string &path);

// --output FILE. A regular file, or one that does not exist yet, is written
// through a temporary file in its folder, which takes its place only when
// the run succeeds: FILE is never left half written, and an existing one
// keeps its permissions and stays as it was unless the run succeeds. A FILE
// with other hard links is written in place, from the temporary file,
// after the run. Anything else (/dev/null, a FIFO, a terminal) is written
// directly.
class Output
{
public:
    Output() = default;
    ~Output();
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    // Opens it as standard output: empty, or the message.
    std::string open(const std::string &path);
    // After a run that succeeded: FILE gets the answers. Empty, or the
    // message; the temporary file is gone either way.
    std::string commit();
    // After a run that failed or was interrupted: the temporary file goes,
    // and FILE stays as it was.
    void abandon();
    // Whether FILE is a device (/dev/null, a FIFO, NUL) written as it is,
    // with nothing kept to fall back on.
    bool direct() const { return m_direct; }

private:
    std::string m_path; // FILE, its symbolic links followed
    std::string m_temporary; // empty where FILE is written directly
    bool m_inPlace = false;
    bool m_direct = false;
};

} // namespace Files

#endif // FILES_H
