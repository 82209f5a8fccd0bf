/*
** rename.h -- forced include (-include) of every file of the reference
** library, those kept here and those compiled from reader/.
**
** Gives each name with external linkage in the reference reader a "Ref"
** prefix, so that it links beside the reader itself in one fuzz target.
*/
#define InitQuote        RefInitQuote
#define FindNoCase       RefFindNoCase
#define StripMarkup      RefStripMarkup
#define ReadNumber       RefReadNumber
#define ReadTradeTime    RefReadTradeTime
#define SplitRowCells    RefSplitRowCells
#define ReadQuoteBlock   RefReadQuoteBlock
#define IsPageIncomplete RefIsPageIncomplete
#define ScanQuotePage    RefScanQuotePage
#define AddQuoteRow      RefAddQuoteRow
#define CopyText         RefCopyText
#define ReadBoundedInt   RefReadBoundedInt
