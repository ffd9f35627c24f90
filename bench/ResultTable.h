#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// A table of results with notes below it, printed as aligned text for the terminal or as
// Markdown for the record.
class ResultTable {
public:
    ResultTable(std::string title, std::vector<std::string> headers);

    void AddRow(std::vector<std::string> cells);
    void AddNote(std::string note);

    void PrintText(std::ostream& out) const;
    void PrintMarkdown(std::ostream& out) const;
    // Prints the text on stdout and, unless the path is empty, adds the Markdown to that file.
    void Publish(const std::string& markdownPath) const;

private:
    std::string title_;
    std::vector<std::string> headers_;
    std::vector<std::vector<std::string>> rows_;
    std::vector<std::string> notes_;
};

// A number with a fixed count of decimals.
std::string Fixed(double value, int decimals);
