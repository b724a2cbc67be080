/*
 * Holds the class definitions that pair with the note record registrations in the header.
 */
#include "app/qa/model/NoteRecords.h"

PF_DEFINE_CLASS(EntityNoteList1)
PF_DEFINE_CLASS(EntityNoteList3)
PF_DEFINE_CLASS(EntityNoteList2)
PF_DEFINE_CLASS(EntityNoteDelete)
PF_DEFINE_CLASS(EntityEditNote)
PF_DEFINE_CLASS(EntityAddNote1)
PF_DEFINE_CLASS(EntityAddNote2)
