#pragma once
// vandeck print: files printed with a profile's settings (or the default printer's own), through the same
// print-system path as the component's documents; a job per file. A dry run reports the job options instead.

#include "report.h"

#include <optional>

struct PrintRequest {
    QStringList files;
    std::optional<QString> profile;
    std::optional<QString> printer;
    QString title;  // the jobs' name; each file's name where empty
    bool dryRun = false;
    bool showProgress = false;  // on the error output, for files large enough to wait for
    bool wait = false;          // until every job ended
};

// {"printer": name, "jobs": [{"file", "job"}]} (with --wait, each job's end: "state" as IPP names it and
// "message"; a job that did not print is a failure, as is one the server no longer knows), or for a dry run {"printer",
// "options": {name: value}, "files": [{"file", "format"}]}. Files the printer cannot take are failures, and then none
// is printed; a file that fails while the others are printed is a failure too.
Report printFiles(const PrintRequest& request);
