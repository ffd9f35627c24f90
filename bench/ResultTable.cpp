/*
 * Builds a benchmark result table of a title, headers, rows and notes, then prints it as aligned
 * plain text to stdout and, given a path, appends it as Markdown. Every row must have as many
 * cells as there are headers, which lets the printers index column widths by position.
 */
#include "ResultTable.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace {

// Columns are measured in code points, so that "±" and "µ" do not push the text out of line.
std::size_t Width(const std::string& text) {
    // UTF-8 continuation bytes start with the bits 10 and are not counted, so "±5" is 3 bytes but
    // width 2.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A cell's text inside a Markdown table, where a bare "|" would end the cell.
std::string MarkdownCell(const std::string& text) {
    std::string cell;
    for (const char c : text) {
        if (c == '|') {
            // "a|b" becomes "a\|b".
            cell += '\\';
        }
        cell += c;
    }
    return cell;
}

} // namespace

ResultTable::ResultTable(std::string title, std::vector<std::string> headers)
    : title_(std::move(title)), headers_(std::move(headers)) {}

void ResultTable::AddRow(std::vector<std::string> cells) {
    if (cells.size() != headers_.size()) {
        throw std::invalid_argument("a row needs one cell per column");
    }
    rows_.push_back(std::move(cells));
}

void ResultTable::AddNote(std::string note) {
    notes_.push_back(std::move(note));
}

void ResultTable::PrintText(std::ostream& out) const {
    std::vector<std::size_t> widths;
    for (const auto& header : headers_) {
        widths.push_back(Width(header));
    }
    for (const auto& row : rows_) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Each column is as wide as its widest header or cell.
            widths[c] = std::max(widths[c], Width(row[c]));
        }
    }
    const auto printRow = [&](const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // Two spaces separate the columns, and every cell, the last one too, is padded to its
            // column's width.
            out << (c == 0 ? "" : "  ") << cells[c]
                << std::string(widths[c] - Width(cells[c]), ' ');
        }
        out << '\n';
    };
    out << title_ << '\n';
    printRow(headers_);
    std::vector<std::string> rule;
    for (const auto width : widths) {
        rule.emplace_back(width, '-');
    }
    printRow(rule);
    for (const auto& row : rows_) {
        printRow(row);
    }
    for (const auto& note : notes_) {
        out << "  " << note << '\n';
    }
    // A blank line ends each table so that consecutive tables stay apart.
    out << '\n';
}

void ResultTable::PrintMarkdown(std::ostream& out) const {
    const auto printRow = [&](const std::vector<std::string>& cells) {
        out << '|';
        for (const auto& cell : cells) {
            out << ' ' << MarkdownCell(cell) << " |";
        }
        out << '\n';
    };
    out << "### " << title_ << "\n\n";
    printRow(headers_);
    out << '|';
    for (std::size_t c = 0; c < headers_.size(); ++c) {
        // The first column is left-aligned and the rest right-aligned, for numbers.
        out << (c == 0 ? "---|" : "--:|");
    }
    out << '\n';
    for (const auto& row : rows_) {
        printRow(row);
    }
    if (!notes_.empty()) {
        out << '\n';
        for (const auto& note : notes_) {
            out << "- " << note << '\n';
        }
    }
    out << '\n';
}

void ResultTable::Publish(const std::string& markdownPath) const {
    PrintText(std::cout);
    if (!markdownPath.empty()) {
        // Appended, so several benchmarks can collect their tables in one file.
        std::ofstream out(markdownPath, std::ios::app);
        PrintMarkdown(out);
    }
}

std::string Fixed(double value, int decimals) {
    std::ostringstream text;
    // Fixed(42.5, 2) gives "42.50".
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}
