#include "AccessibleNames.h"

#include "Mnemonic.h"
#include "res/ResourceLookup.h"

#include <map>

namespace framework {

namespace {

using res::ControlKind;

int Bottom(const res::Rect& r) {
    return r.y + r.height;
}

int Right(const res::Rect& r) {
    return r.x + r.width;
}

bool Contains(const res::Rect& outer, const res::Rect& inner) {
    return outer.x <= inner.x && Right(inner) <= Right(outer) && outer.y <= inner.y &&
           Bottom(inner) <= Bottom(outer);
}

bool SameRow(const res::Rect& a, const res::Rect& b) {
    return a.y < Bottom(b) && b.y < Bottom(a);
}

class Derivation {
public:
    Derivation(const res::Dialog& dialog, res::Language language)
        : controls_(dialog.controls), language_(language) {}

    std::vector<AccessibleName> Run() const {
        std::vector<AccessibleName> names(controls_.size());
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            names[i].label = Caption(i);
            names[i].name = NameOf(i, names[i].label);
            if (controls_[i].kind == ControlKind::Slider) {
                names[i].valueBox = RowMember(i, ControlKind::Edit);
                if (names[i].valueBox) {
                    names[i].unit = UnitAfter(*names[i].valueBox, i);
                }
            }
        }
        NumberTwins(names);
        return names;
    }

private:
    std::string Text(std::size_t i) const {
        return ReadableText(controls_[i], res::TextIn(controls_[i].text, language_));
    }

    // The smallest group box around the control: the group it belongs to.
    std::optional<std::size_t> Group(std::size_t i) const {
        std::optional<std::size_t> group;
        for (std::size_t g = 0; g < controls_.size(); ++g) {
            const res::Control& box = controls_[g];
            if (g != i && box.kind == ControlKind::GroupBox &&
                Contains(box.rect, controls_[i].rect) &&
                (!group || Contains(controls_[*group].rect, box.rect))) {
                group = g;
            }
        }
        return group;
    }

    // The controls before this one in the template that share its group and its row, left of it.
    std::vector<std::size_t> RowBefore(std::size_t i) const {
        std::vector<std::size_t> row;
        const std::optional<std::size_t> group = Group(i);
        for (std::size_t j = 0; j < i; ++j) {
            const res::Control& c = controls_[j];
            if (c.kind != ControlKind::GroupBox && SameRow(c.rect, controls_[i].rect) &&
                c.rect.x < controls_[i].rect.x && Group(j) == group) {
                row.push_back(j);
            }
        }
        return row;
    }

    std::optional<std::size_t> RowMember(std::size_t i, ControlKind kind) const {
        for (std::size_t j : RowBefore(i)) {
            if (controls_[j].kind == kind) {
                return j;
            }
        }
        return std::nullopt;
    }

    // The label right of the value box on the slider's row: its unit.
    std::optional<std::size_t> UnitAfter(std::size_t valueBox, std::size_t slider) const {
        for (std::size_t j : RowBefore(slider)) {
            if (controls_[j].kind == ControlKind::Label &&
                controls_[j].rect.x >= Right(controls_[valueBox].rect)) {
                return j;
            }
        }
        return std::nullopt;
    }

    // The label that names a control without a text of its own: the first control of its row when
    // that is a label, else a label just before it in the template that stands above it.
    std::optional<std::size_t> Caption(std::size_t i) const {
        if (HasOwnText(controls_[i].kind)) {
            return std::nullopt;
        }
        const std::vector<std::size_t> row = RowBefore(i);
        std::optional<std::size_t> head;
        for (std::size_t j : row) {
            if (!head || controls_[j].rect.x < controls_[*head].rect.x) {
                head = j;
            }
        }
        if (head) {
            return controls_[*head].kind == ControlKind::Label ? head : std::nullopt;
        }
        if (i > 0) {
            const res::Control& before = controls_[i - 1];
            const res::Rect& rect = controls_[i].rect;
            if (before.kind == ControlKind::Label && Bottom(before.rect) <= rect.y &&
                before.rect.x < Right(rect) && rect.x < Right(before.rect)) {
                return i - 1;
            }
        }
        return std::nullopt;
    }

    std::string NameOf(std::size_t i, std::optional<std::size_t> caption) const {
        const ControlKind kind = controls_[i].kind;
        if (kind == ControlKind::Picture) {
            return {};
        }
        const bool choice = kind == ControlKind::CheckBox || kind == ControlKind::RadioButton;
        if (HasOwnText(kind) && !choice) {
            return Text(i);
        }
        const std::string own = choice ? Text(i) : caption ? Text(*caption) : std::string();
        const std::optional<std::size_t> group = Group(i);
        if (!group) {
            return own;
        }
        const std::string groupText = Text(*group);
        return own.empty() ? groupText : groupText + ": " + own;
    }

    // Controls of one kind without a text of their own that came out with the same name.
    void NumberTwins(std::vector<AccessibleName>& names) const {
        using Key = std::pair<ControlKind, std::string>;
        std::map<Key, int> count;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!HasOwnText(controls_[i].kind) && !names[i].name.empty()) {
                ++count[{controls_[i].kind, names[i].name}];
            }
        }
        std::map<Key, int> seen;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const Key key{controls_[i].kind, names[i].name};
            if (const auto found = count.find(key); found != count.end() && found->second > 1) {
                // Appended in two steps: GCC 12's Release build warns falsely (-Wrestrict) on
                // a C string added to a temporary string.
                names[i].name += ' ';
                names[i].name += std::to_string(++seen[key]);
            }
        }
    }

    std::span<const res::Control> controls_;
    res::Language language_;
};

} // namespace

std::vector<AccessibleName> AccessibleNames(const res::Dialog& dialog, res::Language language) {
    return Derivation(dialog, language).Run();
}

std::string ValueDescription(std::string_view valueText, std::string_view unit) {
    std::string description(valueText);
    if (!description.empty() && !unit.empty()) {
        description += ' ';
        description += unit;
    }
    return description;
}

} // namespace framework
