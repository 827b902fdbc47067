#pragma once
// ScriptedUserDialogs: a UserDialogs for GUI tests. Every call is recorded; messages and questions
// are answered from a queue of results (wxOK for a plain message, wxNO for a question when the queue
// is empty), choosers from queues of paths (empty: cancelled); "Sprawdź nośnik" is the real dialog. Install it with ScopedUserDialogs.

#include <deque>
#include <functional>
#include <vector>

#include <wx/defs.h>

#include "ui/user_dialogs.h"

class ScriptedUserDialogs : public UserDialogs {
public:
    struct Shown {
        wxString message;
        wxString caption;
        long style = 0;
    };

    int Message(const wxString& message, const wxString& caption, long style, wxWindow*) override {
        shown.push_back({message, caption, style});
        if (whileShown) whileShown(shown.back());
        if (!answers.empty()) {
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return (style & wxYES_NO) ? wxNO : wxOK;
    }
    wxString ChooseFile(const wxString& message, const wxString&, const wxString&, const wxString&,
                        const wxString& wildcard, int, wxWindow*) override {
        fileChoices.push_back({message, wildcard, 0});
        return Next(files);
    }
    ChosenFile ChooseFileToSave(const wxString& message, const wxString& wildcard, const wxString& defaultFolder,
                                wxWindow*) override {
        fileChoices.push_back({message, wildcard, 0});
        saveFolders.push_back(defaultFolder);
        return {Next(files), saveFilter};
    }
    wxString ChooseFolder(const wxString& message, const wxString& defaultFolder, long style, wxWindow*) override {
        folderChoices.push_back({message, defaultFolder, style});
        return Next(folders);
    }

    // The real "Sprawdź nośnik": tests answer it on screen.
    int CheckMedium(const wxString& message, wxWindow* parent) override {
        return ProgramUserDialogs().CheckMedium(message, parent);
    }

    std::deque<int> answers;        // wxYES, wxNO, wxOK, ... in the order asked
    std::deque<wxString> files;     // paths ChooseFile and ChooseFileToSave return in order
    int saveFilter = 0;             // the filter ChooseFileToSave reports as chosen
    std::vector<wxString> saveFolders;  // the folders ChooseFileToSave was to start in, in order
    std::deque<wxString> folders;   // paths ChooseFolder returns in order
    std::vector<Shown> shown;       // every message and question, in order
    std::function<void(const Shown&)> whileShown;  // runs while each message is on screen, before its answer
    std::vector<Shown> fileChoices; // message and wildcard (as caption) of every file choice
    std::vector<Shown> folderChoices; // message, starting folder (as caption) and style of every folder choice

private:
    static wxString Next(std::deque<wxString>& queue) {
        if (queue.empty()) return wxString();
        wxString next = queue.front();
        queue.pop_front();
        return next;
    }
};
