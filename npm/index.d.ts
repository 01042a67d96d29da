// The package's types: a Veloria province report's summary, fields and statistics, as quillmark-quick
// gives them. Every value is the report's own text (UTF-8), figures with their thousands separators.

export interface SummarizeOptions {
  /** The full report text with every character as the report had it, as quillmark-quick --plain. */
  plain?: boolean;
}

/** The race's unit names. */
export interface Units {
  offence: string;
  defence: string;
  elite: string;
}

/** The report's fields, as quillmark-quick --json names them. */
export interface Fields {
  date: string;
  province: string;
  leader: string;
  race: string;
  units: Units;
  land: string;
  peasants: string;
  employed: string;
  money: string;
  food: string;
  runes: string;
  networth: string;
  soldiers: string;
  offUnits: string;
  defUnits: string;
  eliteUnits: string;
  thieves: string;
  wizards: string;
  boats: string;
}

/** The seven statistics computed from the fields. */
export interface Statistics {
  defencePoints: string;
  defencePerAcre: string;
  offencePoints: string;
  thievesPerAcre: string;
  networthPerAcre: string;
  wizardsPerAcre: string;
  militaryCost: string;
}

export interface Summary {
  /** The full report text, as quillmark-quick writes it. */
  summary: string;
  fields: Fields;
  statistics: Statistics;
}

/** A text that is no province report: the engine's error code (1 to 19, or 99) and message. */
export class QuillmarkError extends Error {
  readonly name: 'QuillmarkError';
  readonly code: number;
  /** The line of the text where the report began (1 for summarize). */
  readonly line: number;
}

/** One report of a text that holds several, from its first line on. */
export type ReportOutcome = (Summary & { line: number; error?: undefined }) | { line: number; error: QuillmarkError };

/** The summary of one report; throws a QuillmarkError when the text is no report. */
export function summarize(text: string, options?: SummarizeOptions): Summary;

/** Every report of the text in order; a report that fails has its error in its place. */
export function summarizeAll(text: string, options?: SummarizeOptions): ReportOutcome[];
